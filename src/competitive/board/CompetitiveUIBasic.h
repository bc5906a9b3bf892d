// The quiz's table: the card pop-up's controls, the five account grids that the revealed lines fill, and the arrows and
// points that show where the money went. The card view decides what to show and when; this knows where it goes.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "study/cards/CardTransaction.h"
#include "study/table/TransactionFlow.h"
#include "study/table/UICardAnimator.h"

#include <QHash>
#include <QQmlComponent>
#include <QQuickItem>

#include <map>
#include <span>
#include <vector>

namespace brimlet {

struct BaseCard;
class Player;
class TransactionEntry;

class CompetitiveUIBasic : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* entryTemplate MEMBER _entryTemplate)
    Q_PROPERTY(QQuickItem* popupWindow MEMBER popupWindow)
    Q_PROPERTY(brimlet::UICardAnimator* cardAnimator MEMBER cardAnimator)
    Q_PROPERTY(QQuickItem* popupDescriptionText MEMBER popupDescriptionText)
    Q_PROPERTY(QQuickItem* popupTopTransactionText MEMBER popupTopTransactionText)
    Q_PROPERTY(QQuickItem* popupBottomTransactionText MEMBER popupBottomTransactionText)
    Q_PROPERTY(QQuickItem* topImage MEMBER topImage)
    Q_PROPERTY(QQuickItem* bottomImage MEMBER bottomImage)
    Q_PROPERTY(QQuickItem* topImageIcon MEMBER topImageIcon)
    Q_PROPERTY(QQuickItem* bottomImageIcon MEMBER bottomImageIcon)
    Q_PROPERTY(QQuickItem* funnySprite MEMBER funnySprite)
    Q_PROPERTY(QQuickItem* expensesToAssetsImage MEMBER expensesToAssetsImage)
    Q_PROPERTY(QQuickItem* assetsToRevenueImage MEMBER assetsToRevenueImage)
    Q_PROPERTY(QQuickItem* assetsToLiabilitiesImage MEMBER assetsToLiabilitiesImage)
    Q_PROPERTY(QQuickItem* assetsToEquityImage MEMBER assetsToEquityImage)
    Q_PROPERTY(QQuickItem* expensesPointImage MEMBER expensesPointImage)
    Q_PROPERTY(QQuickItem* assetsPointImage MEMBER assetsPointImage)
    Q_PROPERTY(QQuickItem* revenuePointImage MEMBER revenuePointImage)
    Q_PROPERTY(QQuickItem* liabilitiesPointImage MEMBER liabilitiesPointImage)
    Q_PROPERTY(QQuickItem* equityPointImage MEMBER equityPointImage)
    Q_PROPERTY(QQuickItem* revenueGrid MEMBER revenueGrid)
    Q_PROPERTY(QQuickItem* assetsGrid MEMBER assetsGrid)
    Q_PROPERTY(QQuickItem* expensesGrid MEMBER expensesGrid)
    Q_PROPERTY(QQuickItem* liabilitiesGrid MEMBER liabilitiesGrid)
    Q_PROPERTY(QQuickItem* equityGrid MEMBER equityGrid)
    /// The icon names of the two signs.
    Q_PROPERTY(QString plusSprite MEMBER plusSprite)
    Q_PROPERTY(QString minusSprite MEMBER minusSprite)

public:
    using Entries = std::map<AccountCategory, TransactionEntry*>;

    static constexpr Seconds kPulseHalf = 0.5s;
    static constexpr int kPulseLoops = 4;
    static constexpr Seconds kTextCountDuration = 0.5s;

    /// Counts the account's row to `value`, making the row first when the group has none for it. `label` is in
    /// English.
    void AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group);
    /// Pulses the arrow between the two groups of a card's lines, or the point of its one group.
    void ShowTransactionFlow(std::span<const AccountGroup> groups);
    void ClearAllGridEntries();
    void OnTransactionApplied(AccountCategory category, const QString& label, int value, AccountGroup group,
                              int newValue);
    /// The pop-up with a card's text and, for a money card, the local Study player's first two pending lines.
    void ShowCardPopup(const BaseCard& card);

    /// Empty for a value that is no group.
    const Entries& GetDict(AccountGroup group) const;
    QQuickItem* GetGrid(AccountGroup group) const;

    QPointer<QQuickItem> popupWindow;
    QPointer<UICardAnimator> cardAnimator;
    QPointer<QQuickItem> popupDescriptionText;
    QPointer<QQuickItem> popupTopTransactionText;
    QPointer<QQuickItem> popupBottomTransactionText;
    QPointer<QQuickItem> topImage;
    QPointer<QQuickItem> bottomImage;
    QPointer<QQuickItem> topImageIcon;
    QPointer<QQuickItem> bottomImageIcon;
    QPointer<QQuickItem> funnySprite;
    QPointer<QQuickItem> expensesToAssetsImage;
    QPointer<QQuickItem> assetsToRevenueImage;
    QPointer<QQuickItem> assetsToLiabilitiesImage;
    QPointer<QQuickItem> assetsToEquityImage;
    QPointer<QQuickItem> expensesPointImage;
    QPointer<QQuickItem> assetsPointImage;
    QPointer<QQuickItem> revenuePointImage;
    QPointer<QQuickItem> liabilitiesPointImage;
    QPointer<QQuickItem> equityPointImage;
    QPointer<QQuickItem> revenueGrid;
    QPointer<QQuickItem> assetsGrid;
    QPointer<QQuickItem> expensesGrid;
    QPointer<QQuickItem> liabilitiesGrid;
    QPointer<QQuickItem> equityGrid;
    QString plusSprite = "Plus";
    QString minusSprite = "Minus";
    QPointer<Player> localPlayer;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ClearGroup(Entries& entries);
    Entries* MapOf(AccountGroup group);
    void RenderTransactions(std::span<const ResolvedTransaction> lines);
    void RenderLine(const ResolvedTransaction& line, QQuickItem* text, QQuickItem* icon, QQuickItem* half);
    void ResetPopup();
    void AnimateText(QQuickItem* text, int newValue);
    FlowMarks Marks() const;

    QPointer<QQmlComponent> _entryTemplate;
    Entries _revenueEntries, _assetEntries, _expenseEntries, _liabilityEntries, _equityEntries;
    /// The number that each counted text last showed.
    QHash<QQuickItem*, int> _lastValues;
};

} // namespace brimlet
