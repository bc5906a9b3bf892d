// The final podium of a competitive match: the three best players rise one after the other, last place first, each
// block growing to the height of its place while the score counts up. Its exit leaves the match for the start-up
// scene and lets the network session run on.

#pragma once

#include "competitive/board/ResultUser.h"
#include "platform/engine/Singleton.h"
#include "platform/net/Wire.h"

#include <QQuickItem>

#include <array>
#include <span>
#include <vector>

namespace brimlet {

class ResultBoardUI : public brimlet::Component, public Singleton<ResultBoardUI> {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* rootPanel MEMBER _rootPanel)
    /// The places, the first showing rank 1.
    Q_PROPERTY(QList<QObject*> podiumSlots READ PodiumSlots WRITE SetPodiumSlots)
    Q_PROPERTY(QQuickItem* exitButton MEMBER _exitButton)

public:
    struct PlayerFinalEntry {
        QString Name;
        int AvatarIndex = 0;
        int Score = 0;
    };

    /// The final heights of places 1, 2 and 3.
    static constexpr std::array<double, 3> TargetHeights{300, 230, 180};
    /// Where every place starts, and the final height of any place after the third.
    static constexpr double StartHeight = 160;
    static constexpr Seconds PauseBetweenPlaces = 0.4s;

    /// Highest score first; equal scores keep their given order.
    static std::vector<PlayerFinalEntry> Ranked(std::vector<PlayerFinalEntry> entries);

    /// Shows the podium and reveals the best players. The arrays run in parallel with `ids`; a missing name is
    /// empty, a missing avatar the first and a missing score 0.
    void ShowResults(std::span<const net::ClientId> ids, std::span<const net::FixedString64> names,
                     std::span<const int> avatars, std::span<const int> scores);

    QList<QObject*> PodiumSlots() const;
    void SetPodiumSlots(const QList<QObject*>& places);

protected:
    void OnCreate() override;

private slots:
    void OnExitClicked();

private:
    Routine AnimateSlots(std::vector<PlayerFinalEntry> sorted);

    QPointer<QQuickItem> _rootPanel;
    std::vector<QPointer<ResultUser>> _slots;
    QPointer<QQuickItem> _exitButton;
    RoutineHandle _animation;
};

} // namespace brimlet
