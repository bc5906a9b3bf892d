/*
 * Shows a player's books as rows per account group with animated totals, and marks how a card's
 * lines move between the groups. AddOrUpdateEntry keeps the rows, recorded by category in a map
 * per group; UpdateFinanceUI then sends the totals through ShowTotals and AnimateText.
 * ShowOpponentBooks hides those rows and puts temporary ones into the grids, using the same
 * ShowTotals, until ShowOwnBooks or ResetUI removes them. `_lastValues` holds the number that each
 * text was last sent to, where its next count starts.
 */
#include "study/table/AccountBoard.h"

#include "foundation/config/GameStrings.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/localization/TextLocalizers.h"
#include "foundation/ui/NumberAnimator.h"
#include "platform/engine/Template.h"
#include "study/accounting/PlayerFinanceManager.h"
#include "study/cards/CardTransaction.h"
#include "study/table/TransactionEntry.h"

#include <QQmlContext>

#include <algorithm>

namespace brimlet {

namespace {

constexpr Seconds kPulseHalf = 0.6s;
constexpr int kPulseLoops = 6;

void SetText(QQuickItem* text, const QString& value)
{
    if (text)
        text->setProperty("text", value);
}

} // namespace

void AccountBoard::OnCreate()
{
    ResetFlowArrows();
}

QQuickItem* AccountBoard::GridOf(AccountGroup group) const
{
    switch (group) {
    case AccountGroup::Revenue: return _revenueGrid;
    case AccountGroup::Assets: return _assetsGrid;
    case AccountGroup::Expenses: return _expensesGrid;
    case AccountGroup::Liabilities: return _liabilitiesGrid;
    case AccountGroup::Equity: return _equityGrid;
    }
    return nullptr;
}

QQuickItem* AccountBoard::OwnGridOf(AccountGroup group, AccountCategory category) const
{
    // Accumulated profit goes to a grid of its own when the board has one, and otherwise joins the
    // other equity rows.
    if (group == AccountGroup::Equity && category == AccountCategory::AccumulatedProfit && _accumulatedProfitGrid)
        return _accumulatedProfitGrid;
    return GridOf(group);
}

AccountBoard::Entries& AccountBoard::MapOf(AccountGroup group)
{
    switch (group) {
    case AccountGroup::Revenue: return _revenueEntries;
    case AccountGroup::Assets: return _assetEntries;
    case AccountGroup::Expenses: return _expenseEntries;
    case AccountGroup::Liabilities: return _liabilityEntries;
    case AccountGroup::Equity: break;
    }
    return _equityEntries;
}

const AccountBoard::Entries& AccountBoard::EntriesOf(AccountGroup group) const
{
    // The cast is harmless because MapOf only selects a member, and the result leaves here as
    // const again.
    return const_cast<AccountBoard*>(this)->MapOf(group);
}

TransactionEntry* AccountBoard::EntryOf(AccountGroup group, AccountCategory category) const
{
    const Entries& entries = EntriesOf(group);
    const auto found = entries.find(category);
    return found == entries.end() ? nullptr : found->second;
}

// A new row is set up at 0 and then takes the same UpdateValue as an existing one. The label
// matters only at creation; later calls for that category change the value alone.
void AccountBoard::AddOrUpdateEntry(AccountCategory category, const QString& label, int value, AccountGroup group)
{
    QQuickItem* grid = OwnGridOf(group, category);
    if (!grid || NameOf(group).isEmpty())
        return;
    Entries& entries = MapOf(group);
    TransactionEntry* entry = EntryOf(group, category);
    if (!entry) {
        entry = CreateRow(grid);
        if (!entry)
            return;
        entry->Setup(category, label, 0);
        connect(entry, &TransactionEntry::OnZeroReached, this, [this, group](TransactionEntry* gone) {
            Entries& map = MapOf(group);
            const auto found = map.find(gone->Category());
            // The map may already hold another row for this category, which must stay, so only the
            // very row that reached zero is taken off. Accumulated profit stays recorded even at
            // zero.
            if (found != map.end() && found->second == gone && gone->Category() != AccountCategory::AccumulatedProfit)
                map.erase(found);
        });
        entries[category] = entry;
    }
    entry->UpdateValue(value);
}

TransactionEntry* AccountBoard::CreateRow(QQuickItem* grid)
{
    QQuickItem* row = Instantiate(_rowTemplate, grid, this);
    if (row && _isShowingOpponent)
        row->setVisible(false); // one of this device's own, made while another player's books are on show
    return row ? row->findChild<TransactionEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void AccountBoard::ShowOpponentBooks(const OpponentMirror::Books& books, const OpponentMirror::Totals& totals)
{
    // Own rows are hidden on the first call only; further calls just rebuild the other player's
    // rows.
    if (!_isShowingOpponent) {
        _isShowingOpponent = true;
        SetOwnRowsVisible(false);
    }
    ClearOpponentRows();
    for (const OpponentMirror::Account& account : books) {
        QQuickItem* grid = GridOf(account.group);
        if (account.amount == 0 || !grid)
            continue;
        // Made here and not through AddOrUpdateEntry, so that these rows never enter the maps,
        // which go on recording this device's own books while hidden.
        QQuickItem* row = Instantiate(_rowTemplate, grid, this);
        auto* entry = row ? row->findChild<TransactionEntry*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!entry)
            continue;
        const QString label =
            account.category == AccountCategory::AccumulatedProfit
                ? LocalizationManager::GetString(GameStrings::CategoryPrefix + NameOf(account.category))
                : CardLabelLocalizer::Localize(account.label);
        entry->Setup(account.category, label, 0);
        entry->UpdateValue(account.amount);
        _opponentRows.emplace_back(row);
    }

    // GridOf placed accumulated profit among the other equity rows here, so equity is shown whole
    // and the profit leaves it out, unlike in UpdateFinanceUI.
    ShowTotals({totals.revenue, totals.assets, totals.expenses, totals.liabilities, totals.equity}, totals.equity,
               totals.revenue - totals.expenses);
}

// Switches the rows back but not the totals, which keep the other player's figures until
// UpdateFinanceUI runs.
void AccountBoard::ShowOwnBooks()
{
    if (!_isShowingOpponent)
        return;
    _isShowingOpponent = false;
    ClearOpponentRows();
    SetOwnRowsVisible(true);
}

void AccountBoard::ClearOpponentRows()
{
    // The list is emptied before the first row is destroyed. A row that has gone by other means
    // has left a null QPointer and is skipped.
    for (const QPointer<QQuickItem>& row : std::exchange(_opponentRows, {}))
        if (row)
            Component::Destroy(row);
}

void AccountBoard::SetOwnRowsVisible(bool isVisible)
{
    for (const AccountGroup group : {AccountGroup::Revenue, AccountGroup::Assets, AccountGroup::Expenses,
                                     AccountGroup::Liabilities, AccountGroup::Equity}) {
        for (const auto& [category, entry] : MapOf(group))
            if (QQuickItem* row = entry ? entry->Item() : nullptr)
                row->setVisible(isVisible);
    }
}

// Takes the order from the grid's child items, since the map knows rows only by category.
// Comparing with EntryOf leaves out the other player's rows and rows no longer recorded.
// Accumulated profit in a grid of its own is not included.
std::vector<TransactionEntry*> AccountBoard::OrderedEntries(AccountGroup group) const
{
    std::vector<TransactionEntry*> ordered;
    const QQuickItem* grid = GridOf(group);
    if (!grid)
        return ordered;
    for (QQuickItem* child : grid->childItems()) {
        auto* entry = child->findChild<TransactionEntry*>(QString(), Qt::FindDirectChildrenOnly);
        if (entry && !entry->IsDestroyed() && EntryOf(group, entry->Category()) == entry)
            ordered.push_back(entry);
    }
    return ordered;
}

// Reports what is on show, whoever's books they are: hidden and vanishing rows are left out. The
// header figure is the target of its count, not the digits of the moment, and is 0 for a text
// never counted.
AccountBoard::ShownGroup AccountBoard::Shown(AccountGroup group) const
{
    QQuickItem* header = nullptr;
    switch (group) {
    case AccountGroup::Revenue: header = _revenueValue; break;
    case AccountGroup::Assets: header = _assetsValue; break;
    case AccountGroup::Expenses: header = _expensesValue; break;
    case AccountGroup::Liabilities: header = _liabilitiesValue; break;
    case AccountGroup::Equity: header = _equityValue; break;
    }
    ShownGroup shown{_lastValues.value(header, 0)};
    if (const QQuickItem* grid = GridOf(group)) {
        for (QQuickItem* child : grid->childItems()) {
            const auto* entry = child->findChild<TransactionEntry*>(QString(), Qt::FindDirectChildrenOnly);
            if (entry && !entry->IsDestroyed() && !entry->IsVanishing() && child->isVisible()) {
                shown.rows += entry->CurrentValue();
                ++shown.rowCount;
            }
        }
    }
    return shown;
}

void AccountBoard::ClearGroup(AccountGroup group)
{
    for (const auto& [category, entry] : MapOf(group))
        entry->DestroyItem();
    MapOf(group).clear();
    // The sweep over the children also catches rows that have left the map but still sit in the
    // grid. Only equity can have a second grid; for the other groups both calls give the same one.
    for (QQuickItem* grid : {GridOf(group), OwnGridOf(group, AccountCategory::AccumulatedProfit)}) {
        if (!grid)
            continue;
        // Another player's books on show keep their rows.
        for (QQuickItem* child : grid->childItems())
            if (std::ranges::none_of(_opponentRows, [child](const QPointer<QQuickItem>& row) { return row == child; }))
                Component::Destroy(child);
    }
}

void AccountBoard::UpdateFinanceUI(const PlayerFinanceManager& books)
{
    // Brings counts still running to their end before new ones start from those same figures.
    CompleteFinanceAnimations();

    const qint64 r = books.Revenue();
    const qint64 a = books.Assets();
    const qint64 x = books.Expenses();
    const qint64 l = books.Liabilities();
    const qint64 e = books.Equity();
    const TransactionEntry* accumulated = EntryOf(AccountGroup::Equity, AccountCategory::AccumulatedProfit);
    // Read from the row and not from the books, so AddOrUpdateEntry has to bring that row up to
    // date before this method is called.
    const qint64 p = accumulated ? accumulated->CurrentValue() : 0;
    // Moves accumulated profit from the equity figure to the profit figure without changing their
    // sum. With revenue 300, expenses 200, equity 500 and accumulated profit 120, equity shows 380
    // and profit 220, together the 600 of the total equity text.
    ShowTotals({r, a, x, l, e}, e - p, r - x + p);
    PlaySeeSaw();
}

void AccountBoard::ShowTotals(const OpponentMirror::Totals& t, qint64 equityShown, qint64 profitShown)
{
    // The counters take int while the sums are 64-bit; a sum beyond the range stops at the limit
    // instead of wrapping to the wrong sign.
    const auto money = [](qint64 value) { return static_cast<int>(std::clamp<qint64>(value, INT_MIN, INT_MAX)); };
    const qint64 r = t.revenue;
    const qint64 a = t.assets;
    const qint64 x = t.expenses;
    const qint64 l = t.liabilities;
    const qint64 e = t.equity;
    // Once revenue or expenses have been nonzero this stays true until ResetUI, even if both
    // return to 0; ProfitLossKey then calls a result of exactly 0 a profit.
    const bool hadResult = std::exchange(_hasResult, _hasResult || r != 0 || x != 0);
    if (std::exchange(_isLoss, r - x < 0) != _isLoss || hadResult != _hasResult)
        emit IsLossChanged();

    AnimateText(_revenueValue, money(r), true);
    AnimateText(_assetsValue, money(a), true);
    AnimateText(_expensesValue, money(x), true);
    AnimateText(_liabilitiesValue, money(l), true);
    AnimateText(_equityValue, money(equityShown), true);
    AnimateText(_profitLossSmallerText, money(profitShown), true);
    AnimateText(_profitLossAmount, money(r - x), true);
    // The running result counts towards equity here. With revenue 300, expenses 200, equity 500,
    // liabilities 400 and assets 1000, total equity is 600 and with liabilities 1000, equal to the
    // assets. On the scales below, assets and expenses give 1200, as do liabilities, revenue and
    // equity.
    AnimateText(_totalEquityValue, money(r - x + e), true);
    AnimateText(_totalLEValue, money(r - x + e + l), true);
    AnimateText(_balanceRevenueText, money(r), false);
    AnimateText(_balanceAssetsText, money(a), false);
    AnimateText(_balanceExpensesText, money(x), false);
    AnimateText(_balanceLiabilitiesEquityText, money(l + e), false);
    AnimateText(_balanceExpensesAndAssetsText, money(a + x), false);
    AnimateText(_balanceLiabilitiesRevenueEquityText, money(l + r + e), false);
}

void AccountBoard::AnimateText(QQuickItem* text, int newValue, bool isAlign)
{
    if (!text)
        return;
    const int start = _lastValues.value(text, 0);
    Tween::Kill(text);
    NumberAnimator::AnimateNumber(text, start, newValue, kCountDuration, isAlign, text == _expensesValue);
    // Records the target at once, not when the count ends, so a call in mid-count starts from the
    // previous target rather than from the digits on screen.
    _lastValues[text] = newValue;
}

void AccountBoard::CompleteFinanceAnimations()
{
    for (auto text = _lastValues.keyBegin(); text != _lastValues.keyEnd(); ++text)
        Tween::Complete(*text);
}

void AccountBoard::SetTextToZero(QQuickItem* text, bool isAlign)
{
    if (text) {
        // A count still running would write over the zero.
        Tween::Kill(text);
        SetText(text, NumberAnimator::FormatMoney(0, isAlign, text == _expensesValue));
    }
}

void AccountBoard::PlaySeeSaw()
{
    if (!_seeSaw)
        return;
    Tween::Kill(_seeSaw);
    // An interrupted swing may have left the beam tilted, so each one starts level. It tips to 1
    // degree, then to -1, and settles at 0 after 1.05 seconds in all.
    _seeSaw->setRotation(0);
    Tween::To(_seeSaw, "rotation", 1, 0.25s)
        .Ease(QEasingCurve::OutCubic)
        .Then(Tween::To(_seeSaw, "rotation", -1, 0.35s).Ease(QEasingCurve::InOutSine))
        .Then(Tween::To(_seeSaw, "rotation", 0, 0.45s).Ease(QEasingCurve::OutElastic))
        .Play(_seeSaw);
}

void AccountBoard::ResetUI()
{
    // Forgetting the old targets makes the next counts start at 0, in step with the texts zeroed
    // below.
    _lastValues.clear();
    _isShowingOpponent = false;
    // Goes before ClearGroup, which spares any row still listed as the other player's.
    ClearOpponentRows();
    for (const AccountGroup group : {AccountGroup::Revenue, AccountGroup::Assets, AccountGroup::Expenses,
                                     AccountGroup::Liabilities, AccountGroup::Equity})
        ClearGroup(group);
    // The two lists carry the same alignment flags as in ShowTotals, so a zero is formatted like
    // the numbers that follow it. A text added there belongs in the matching list here.
    for (QQuickItem* text : {_revenueValue, _assetsValue, _expensesValue, _liabilitiesValue, _equityValue,
                             _totalEquityValue, _totalLEValue, _profitLossAmount, _profitLossSmallerText})
        SetTextToZero(text, true);
    for (QQuickItem* text :
         {_balanceRevenueText, _balanceAssetsText, _balanceExpensesText, _balanceLiabilitiesEquityText,
          _balanceExpensesAndAssetsText, _balanceLiabilitiesRevenueEquityText})
        SetTextToZero(text, false);
    const bool hadResult = std::exchange(_hasResult, false);
    // The exchange stands left of the || so that it always runs; on the right it would be skipped
    // whenever there had been a result, and `_isLoss` would stay set.
    if (std::exchange(_isLoss, false) || hadResult)
        emit IsLossChanged();
}

QString AccountBoard::ProfitLossKey() const
{
    if (!_hasResult)
        return GameStrings::ProfitLossHeader;
    return _isLoss ? GameStrings::LossLabel : GameStrings::ProfitLabel;
}

FlowMarks AccountBoard::Marks() const
{
    // Matched by position, so the order here must follow that of FlowMarks.
    return {_expensesToAssetsImage, _assetsToRevenueImage,  _assetsToLiabilitiesImage,
            _assetsToEquityImage,   _revenuePointImage,     _assetsPointImage,
            _expensesPointImage,    _liabilitiesPointImage, _equityPointImage};
}

void AccountBoard::ResetFlowArrows()
{
    Marks().HideAll();
}

void AccountBoard::ShowTransactionFlow(std::span<const ResolvedTransaction> lines)
{
    // Comes before the choice, so the previous card's mark disappears even when these lines have
    // none to show.
    ResetFlowArrows();
    std::vector<AccountGroup> groups;
    for (const ResolvedTransaction& line : lines)
        groups.push_back(line.group);
    const FlowMark mark = ChooseFlow(groups);
    QQuickItem* shown = Marks().ItemOf(mark);
    if (!shown)
        return;
    // An arrow leaves the assets when they fell, and enters them when they rose.
    bool isReversed = false;
    if (!mark.point) {
        // Relies on ChooseFlow giving an arrow only when a line touches the assets. With several
        // asset lines the first one decides the direction.
        const auto assetLine = std::ranges::find(lines, AccountGroup::Assets, &ResolvedTransaction::group);
        const bool assetsFell = assetLine->amount < 0;
        // Unreversed, the arrow from expenses points into the assets and the other arrows point
        // out of them. An expense that lowers assets by 50 therefore reverses the first kind, and
        // a loan that raises them by 1000 reverses the arrow between assets and liabilities.
        isReversed = mark.arrow == FlowArrow::ExpensesToAssets ? assetsFell : !assetsFell;
    }
    shown->setProperty("reversed", isReversed);
    PulseMark(shown, kPulseHalf, kPulseLoops);
}

} // namespace brimlet
