// The five account boxes of the Study table: one row per account, each group's total, the profit or loss, the total
// equity, the two sides of the balance equation and the see-saw under them. The books' own accumulated profit stands
// in the profit area, beside this year's result that it is added to, since the equity box leaves it out. It also pulses
// the arrow between the groups that a card has moved money between. It shows what the books tell it and never changes
// them.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"
#include "study/accounting/FinanceDisplay.h"
#include "study/table/OpponentMirror.h"
#include "study/table/TransactionFlow.h"

#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>

#include <map>
#include <span>
#include <vector>

namespace brimlet {

class PlayerFinanceManager;
class TransactionEntry;
struct ResolvedTransaction;

class AccountBoard : public brimlet::Component, public FinanceDisplay {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* rowTemplate MEMBER _rowTemplate)
    Q_PROPERTY(QQuickItem* revenueGrid MEMBER _revenueGrid)
    Q_PROPERTY(QQuickItem* assetsGrid MEMBER _assetsGrid)
    Q_PROPERTY(QQuickItem* expensesGrid MEMBER _expensesGrid)
    Q_PROPERTY(QQuickItem* liabilitiesGrid MEMBER _liabilitiesGrid)
    Q_PROPERTY(QQuickItem* equityGrid MEMBER _equityGrid)
    Q_PROPERTY(QQuickItem* accumulatedProfitGrid MEMBER _accumulatedProfitGrid)
    Q_PROPERTY(QQuickItem* revenueValue MEMBER _revenueValue)
    Q_PROPERTY(QQuickItem* assetsValue MEMBER _assetsValue)
    Q_PROPERTY(QQuickItem* expensesValue MEMBER _expensesValue)
    Q_PROPERTY(QQuickItem* liabilitiesValue MEMBER _liabilitiesValue)
    Q_PROPERTY(QQuickItem* equityValue MEMBER _equityValue)
    Q_PROPERTY(QQuickItem* totalEquityValue MEMBER _totalEquityValue)
    Q_PROPERTY(QQuickItem* totalLEValue MEMBER _totalLEValue)
    Q_PROPERTY(QQuickItem* profitLossAmount MEMBER _profitLossAmount)
    Q_PROPERTY(QQuickItem* profitLossSmallerText MEMBER _profitLossSmallerText)
    Q_PROPERTY(QQuickItem* balanceRevenueText MEMBER _balanceRevenueText)
    Q_PROPERTY(QQuickItem* balanceAssetsText MEMBER _balanceAssetsText)
    Q_PROPERTY(QQuickItem* balanceExpensesText MEMBER _balanceExpensesText)
    Q_PROPERTY(QQuickItem* balanceLiabilitiesEquityText MEMBER _balanceLiabilitiesEquityText)
    Q_PROPERTY(QQuickItem* balanceExpensesAndAssetsText MEMBER _balanceExpensesAndAssetsText)
    Q_PROPERTY(QQuickItem* balanceLiabilitiesRevenueEquityText MEMBER _balanceLiabilitiesRevenueEquityText)
    Q_PROPERTY(QQuickItem* seeSaw MEMBER _seeSaw)
    Q_PROPERTY(QQuickItem* expensesToAssetsImage MEMBER _expensesToAssetsImage)
    Q_PROPERTY(QQuickItem* assetsToRevenueImage MEMBER _assetsToRevenueImage)
    Q_PROPERTY(QQuickItem* assetsToLiabilitiesImage MEMBER _assetsToLiabilitiesImage)
    Q_PROPERTY(QQuickItem* assetsToEquityImage MEMBER _assetsToEquityImage)
    Q_PROPERTY(QQuickItem* expensesPointImage MEMBER _expensesPointImage)
    Q_PROPERTY(QQuickItem* assetsPointImage MEMBER _assetsPointImage)
    Q_PROPERTY(QQuickItem* revenuePointImage MEMBER _revenuePointImage)
    Q_PROPERTY(QQuickItem* liabilitiesPointImage MEMBER _liabilitiesPointImage)
    Q_PROPERTY(QQuickItem* equityPointImage MEMBER _equityPointImage)
    Q_PROPERTY(bool isLoss READ IsLoss NOTIFY IsLossChanged)
    Q_PROPERTY(QString profitLossKey READ ProfitLossKey NOTIFY IsLossChanged)

public:
    using Entries = std::map<AccountCategory, TransactionEntry*>;

    static constexpr Seconds kCountDuration = 0.6s;

    /// A row keeps the label that it was made with.
    void AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group) override;

    void UpdateFinanceUI(const PlayerFinanceManager& books);
    void ResetUI();

    /// Another player's books in place of this device's own, whose rows wait hidden: a row for each account that
    /// holds money, and the totals. Here the equity box includes the accumulated profit of closed years.
    void ShowOpponentBooks(const OpponentMirror::Books& books, const OpponentMirror::Totals& totals);
    /// This device's own rows again; the caller then shows the totals of its books.
    void ShowOwnBooks();
    bool IsShowingOpponent() const { return _isShowingOpponent; }

    /// Every running count of a total jumps to its end.
    void CompleteFinanceAnimations();

    /// Pulses the arrow between the two groups of a card's lines, pointing the way the value went, or the point of
    /// its one group.
    void ShowTransactionFlow(std::span<const ResolvedTransaction> lines);
    Q_INVOKABLE void ResetFlowArrows();

    const Entries& EntriesOf(AccountGroup group) const;
    TransactionEntry* EntryOf(AccountGroup group, AccountCategory category) const;
    /// The rows of a group in their on-screen order.
    std::vector<TransactionEntry*> OrderedEntries(AccountGroup group) const;
    /// Every row of the group goes at once.
    void ClearGroup(AccountGroup group);

    /// What a group's box shows now: the total in its header and the rows that stand in it, this device's own or
    /// another player's.
    struct ShownGroup {
        int total = 0; ///< The value that the header counts to.
        qint64 rows = 0;
        int rowCount = 0;
    };
    ShownGroup Shown(AccountGroup group) const;
    /// The values that the total equity and the total of liabilities and equity count to.
    int ShownTotalEquity() const { return _lastValues.value(_totalEquityValue, 0); }
    int ShownTotalLE() const { return _lastValues.value(_totalLEValue, 0); }

    bool IsLoss() const { return _isLoss; }
    /// The profit area's title: what it holds once the books have had a result, and what it is for until then.
    QString ProfitLossKey() const;

signals:
    void IsLossChanged();

protected:
    void OnCreate() override;

private:
    QQuickItem* GridOf(AccountGroup group) const;
    /// Where this device's own row of an account stands.
    QQuickItem* OwnGridOf(AccountGroup group, AccountCategory category) const;
    Entries& MapOf(AccountGroup group);
    TransactionEntry* CreateRow(QQuickItem* grid);
    /// Every total, with what the equity box and the smaller profit text show, which differ between own books and
    /// mirrored ones.
    void ShowTotals(const OpponentMirror::Totals& totals, qint64 equityShown, qint64 profitShown);
    void AnimateText(QQuickItem* text, int newValue, bool isAlign);
    void ClearOpponentRows();
    void SetOwnRowsVisible(bool isVisible);
    void SetTextToZero(QQuickItem* text, bool isAlign);
    void PlaySeeSaw();
    FlowMarks Marks() const;

    QPointer<QQmlComponent> _rowTemplate;
    QPointer<QQuickItem> _revenueGrid, _assetsGrid, _expensesGrid, _liabilitiesGrid, _equityGrid;
    QPointer<QQuickItem> _accumulatedProfitGrid;
    QPointer<QQuickItem> _revenueValue, _assetsValue, _expensesValue, _liabilitiesValue, _equityValue;
    QPointer<QQuickItem> _totalEquityValue, _totalLEValue, _profitLossAmount, _profitLossSmallerText;
    QPointer<QQuickItem> _balanceRevenueText, _balanceAssetsText, _balanceExpensesText;
    QPointer<QQuickItem> _balanceLiabilitiesEquityText, _balanceExpensesAndAssetsText;
    QPointer<QQuickItem> _balanceLiabilitiesRevenueEquityText;
    QPointer<QQuickItem> _seeSaw;
    QPointer<QQuickItem> _expensesToAssetsImage, _assetsToRevenueImage, _assetsToLiabilitiesImage;
    QPointer<QQuickItem> _assetsToEquityImage;
    QPointer<QQuickItem> _expensesPointImage, _assetsPointImage, _revenuePointImage, _liabilitiesPointImage;
    QPointer<QQuickItem> _equityPointImage;

    Entries _revenueEntries, _assetEntries, _expenseEntries, _liabilityEntries, _equityEntries;
    /// The value that each counted text last counted to.
    QHash<QQuickItem*, int> _lastValues;
    bool _isLoss = false;
    bool _hasResult = false;
    bool _isShowingOpponent = false;
    std::vector<QPointer<QQuickItem>> _opponentRows;
};

} // namespace brimlet
