#include "study/table/LeaderboardUI.h"

#include "platform/engine/Template.h"
#include "study/match/GameManager.h"
#include "study/player/Player.h"
#include "study/table/LeaderboardRow.h"

#include <algorithm>
#include <cstdlib>
#include <ranges>
#include <vector>

namespace brimlet {

namespace {

struct Standing {
    QString name;
    int netWorth = 0;
    net::ClientId owner = 0;
};

} // namespace

void LeaderboardUI::OnCreate()
{
    BecomeInstance();
}

void LeaderboardUI::OnStart()
{
    const GameManager* match = GameManager::Instance();
    if (match && match->IsOffline() && Item())
        Item()->setVisible(false);
}

void LeaderboardUI::Render(std::optional<std::span<const QString>> names, std::optional<std::span<const int>> netWorths,
                           net::ClientId localClientId, std::optional<std::span<const net::ClientId>> ownerClientIds)
{
    if (!names || !netWorths)
        return;

    std::vector<Standing> standings;
    const std::size_t count = std::min(names->size(), netWorths->size());
    for (std::size_t i = 0; i < count; ++i) {
        const bool hasOwner = ownerClientIds && i < ownerClientIds->size();
        standings.push_back({(*names)[i], (*netWorths)[i], hasOwner ? (*ownerClientIds)[i] : 0});
    }
    std::ranges::stable_sort(standings, std::greater{}, &Standing::netWorth);

    double scale = 1;
    for (const Standing& standing : standings)
        scale = std::max(scale, std::abs(static_cast<double>(standing.netWorth)));

    if (!_rowsParent)
        return;
    const QList<QQuickItem*> oldRows = _rowsParent->childItems();
    for (QQuickItem* row : std::views::reverse(oldRows))
        Component::Destroy(row);

    for (std::size_t p = 0; p < standings.size(); ++p) {
        QQuickItem* row = Instantiate(_rowTemplate, _rowsParent, this);
        auto* data = row ? row->findChild<LeaderboardRow*>() : nullptr;
        if (!data)
            continue;
        const Standing& standing = standings[p];
        const double fill = std::clamp(std::abs(static_cast<double>(standing.netWorth)) / scale, 0.0, 1.0);
        data->SetData(static_cast<int>(p) + 1, standing.name, standing.netWorth, fill, standing.owner == localClientId,
                      p == 0, p + 1 == standings.size());
    }
}

} // namespace brimlet
