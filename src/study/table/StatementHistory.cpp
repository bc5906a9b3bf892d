/*
 * Turns the statements of a game into a year-by-year journal that a view reads as a list model.
 * Show and Update replace the stored history, SelectYear changes which year is wanted, and all
 * three end in Render, which rebuilds the rows and the list of years from that history. Rows keep
 * accounts and values; names, amounts and colours are worked out when data is asked for, so a
 * change of language needs no rebuild.
 */
#include "study/table/StatementHistory.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextFormat.h"
#include "foundation/ui/AccountColorPalette.h"
#include "study/accounting/TransactionOrdering.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>
#include <ranges>

namespace brimlet {

JournalSide SideOf(AccountGroup group, int value)
{
    // Assets and expenses grow on the debit side, the other groups on the credit side, and a
    // negative value flips the side: assets +500 is a debit, assets -500 a credit. Zero counts as
    // a rise.
    const bool risesOnDebit = group == AccountGroup::Assets || group == AccountGroup::Expenses;
    return (value >= 0) == risesOnDebit ? JournalSide::Debit : JournalSide::Credit;
}

QString FormatCategoryName(AccountCategory category)
{
    const QString name = NameOf(category);
    if (const auto entry = LocalizationManager::TryGetString("Category_" + name))
        return *entry;
    // Without a translation the name is split before each capital, so "OfficeRent" becomes "
    // Office Rent"; the trim at the end drops the leading space.
    QString spaced;
    for (const QChar letter : name) {
        if (letter.isUpper())
            spaced += ' ';
        spaced += letter;
    }
    return spaced.trimmed();
}

JournalRow ToJournalRow(const TransactionStatement& statement)
{
    JournalRow row{statement.RoundNumber, statement.Year, statement.Story, {}, {}};
    // The second line goes first, so that a lone line keeps the place below that the card gave it.
    const auto [upper, lower] = TransactionOrdering::Order(TxEntry::FromStatementEntry(statement.Bottom),
                                                           TxEntry::FromStatementEntry(statement.Top));
    // An empty line is skipped, and both lines may land on the same side, so either list can hold
    // zero, one or two entries.
    for (const TxEntry& line : {upper, lower}) {
        if (line.IsEmpty())
            continue;
        (SideOf(line.Group, line.Value) == JournalSide::Debit ? row.debits : row.credits).push_back(line);
    }
    return row;
}

std::vector<int> HistoryYears(const std::vector<TransactionStatement>& history)
{
    // Year 1 is seeded so that an empty history still offers one year.
    std::vector<int> years{1};
    for (const TransactionStatement& statement : history)
        years.push_back(statement.Year);
    // Unique drops adjacent duplicates only, hence the sort: 1, 3, 1, 3 becomes 1, 1, 3, 3 and
    // then 1, 3.
    std::ranges::sort(years);
    const auto [end, last] = std::ranges::unique(years);
    years.erase(end, last);
    return years;
}

StatementHistoryModel::StatementHistoryModel(QObject* parent) : QAbstractListModel(parent)
{
    connect(&LocalizationManager::Instance(), &LocalizationManager::LocaleChanged, this, [this] {
        // With no rows the last index would be -1, which is no valid range to announce.
        if (!_rows.empty())
            emit dataChanged(index(0), index(rowCount() - 1));
        emit YearsChanged();
    });
}

void StatementHistoryModel::Show(std::vector<TransactionStatement> history)
{
    // Opens on the latest year in the history, which has to be read before the vector is moved
    // away.
    _selectedYear = 1;
    for (const TransactionStatement& statement : history)
        _selectedYear = std::max(_selectedYear, statement.Year);
    _history = std::move(history);
    Render();
    if (!_isOpen) {
        _isOpen = true;
        emit OpenChanged();
    }
}

void StatementHistoryModel::Hide()
{
    if (!_isOpen)
        return;
    _isOpen = false;
    emit OpenChanged();
}

void StatementHistoryModel::SelectYear(int year)
{
    _selectedYear = year;
    Render();
}

void StatementHistoryModel::Update(std::vector<TransactionStatement> history)
{
    // Unlike Show, this leaves the selected year and the open state as they are.
    _history = std::move(history);
    Render();
}

void StatementHistoryModel::Render()
{
    beginResetModel();
    _rows.clear();
    // Walks backwards, so the statement added last comes first.
    for (const auto& statement : std::views::reverse(_history))
        if (statement.Year == _selectedYear)
            _rows.push_back(ToJournalRow(statement));
    endResetModel();

    const std::vector<int> years = HistoryYears(_history);
    _years = QList<int>(years.begin(), years.end());
    emit YearsChanged();
}

QStringList StatementHistoryModel::YearLabels() const
{
    QStringList labels;
    for (const int year : _years)
        labels.append(LocalizationManager::GetString("YearFormat", {year}));
    return labels;
}

int StatementHistoryModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant StatementHistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const JournalRow& row = _rows[static_cast<std::size_t>(index.row())];
    const auto lines = [](const std::vector<TxEntry>& entries) {
        const AccountColorPalette* palette = AccountColorPalette::Instance();
        QVariantList shown;
        // The side already tells the direction, so amounts lose their sign; widening to 64 bits
        // first keeps the absolute value of the smallest int from overflowing.
        for (const TxEntry& entry : entries)
            shown.append(QVariantMap{
                {"account", FormatCategoryName(entry.Category)},
                {"amount", WithEuroSign(GroupThousands(std::abs(qint64{entry.Value})))},
                {"background", palette ? palette->GetBackground(entry.Group) : QColor(Qt::white)},
                {"textColor", palette ? palette->GetText(entry.Group) : QColor(Qt::black)},
            });
        return shown;
    };
    switch (role) {
    case RoundRole: return row.round;
    case StoryRole: return row.story;
    case DebitsRole: return lines(row.debits);
    case CreditsRole: return lines(row.credits);
    default: return {};
    }
}

QHash<int, QByteArray> StatementHistoryModel::roleNames() const
{
    return {{RoundRole, "round"}, {StoryRole, "story"}, {DebitsRole, "debits"}, {CreditsRole, "credits"}};
}

} // namespace brimlet
