// The statement history as the table's journal shows it: one tab per year, and for the chosen year one row per played
// card, newest first, with the card's text and each of its lines in the column where a bookkeeper writes it.

#pragma once

#include "study/accounting/TransactionStatement.h"
#include "study/accounting/TxEntry.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace brimlet {

/// Where a line stands in the journal: "To", the debit, or "From", the credit.
enum class JournalSide { Debit, Credit };

/// A rise of Assets or Expenses is a debit, as is a fall of Liabilities, Equity or Revenue; the rest are credits.
JournalSide SideOf(AccountGroup group, int value);

/// The "UI" table's name of the account, or else its identifier with a blank before each capital ("Bad Debts …").
QString FormatCategoryName(AccountCategory category);

/// One card of the journal. A card's lines keep the order that the table gives them within each column.
struct JournalRow {
    int round = 0;
    int year = 1;
    QString story;
    std::vector<TxEntry> debits;
    std::vector<TxEntry> credits;
};

JournalRow ToJournalRow(const TransactionStatement& statement);

/// The years that have tabs: those of the history in ascending order, with year 1 always first.
std::vector<int> HistoryYears(const std::vector<TransactionStatement>& history);

/// The journal of one player, for the history panel. The table view hands it the history when the panel opens.
class StatementHistoryModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The table view keeps the history.")
    Q_PROPERTY(bool open READ IsOpen NOTIFY OpenChanged)
    Q_PROPERTY(QList<int> years READ Years NOTIFY YearsChanged)
    Q_PROPERTY(QStringList yearLabels READ YearLabels NOTIFY YearsChanged)
    Q_PROPERTY(int selectedYear READ SelectedYear NOTIFY YearsChanged)

public:
    enum Role { RoundRole = Qt::UserRole, StoryRole, DebitsRole, CreditsRole };

    explicit StatementHistoryModel(QObject* parent = nullptr);

    /// Selects the latest year and opens the panel on it.
    void Show(std::vector<TransactionStatement> history);
    Q_INVOKABLE void Hide();

    /// Shows the cards of `year` from the history last given.
    Q_INVOKABLE void SelectYear(int year);

    /// Refreshes what is shown, keeping the chosen year; the table view calls it after each card.
    void Update(std::vector<TransactionStatement> history);

    bool IsOpen() const { return _isOpen; }
    QList<int> Years() const { return _years; }
    QStringList YearLabels() const;
    int SelectedYear() const { return _selectedYear; }
    const std::vector<JournalRow>& Rows() const { return _rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void OpenChanged();
    void YearsChanged();

private:
    void Render();

    std::vector<TransactionStatement> _history;
    std::vector<JournalRow> _rows;
    QList<int> _years{1};
    int _selectedYear = 1;
    bool _isOpen = false;
};

} // namespace brimlet
