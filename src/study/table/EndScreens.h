// The end of a Study game on the table: the win, with a ranking of every player whose rows pop in one after the other
// and count their total equity up from zero, and the loss, with its message. Each leads back to the main menu by the
// path that fits the session: alone, as the host, or as a guest.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Tween.h"

#include <QUrl>

#include <vector>

namespace brimlet {

struct RankingEntry {
    QString name;
    int equity = 0;
    int avatar = 0;
};

/// Highest total equity first; equal totals keep their given order.
std::vector<RankingEntry> RankByEquity(std::vector<RankingEntry> entries);

/// One row of the ranking, as the scene draws it.
class RankingRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The end screens make their rows.")
    Q_PROPERTY(int place MEMBER place CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QUrl avatar MEMBER avatar CONSTANT)
    Q_PROPERTY(bool isOwn MEMBER isOwn CONSTANT)
    Q_PROPERTY(QString equityText READ EquityText NOTIFY EquityChanged)
    Q_PROPERTY(double scale MEMBER _scale NOTIFY ScaleChanged)

public:
    static constexpr Seconds CountDuration = 1.5s;

    RankingRow(int place, const RankingEntry& entry, bool isOwn, QObject* parent);
    ~RankingRow() override;

    /// Counts the shown amount from where it stands to `equity`.
    void SetEquity(int equity);
    QString EquityText() const;

    const int place;
    const QString name;
    const QUrl avatar;
    const bool isOwn; ///< The row of this device's player.

signals:
    void EquityChanged();
    void ScaleChanged();

private:
    int _shown = 0;
    double _scale = 0;
    TweenHandle _count;
};

class EndScreens : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Screen screen READ CurrentScreen NOTIFY Changed)
    Q_PROPERTY(QString winnerName READ WinnerName NOTIFY Changed)
    Q_PROPERTY(QString title READ Title NOTIFY Changed)
    Q_PROPERTY(QString message READ Message NOTIFY Changed)
    Q_PROPERTY(bool isOwnWin READ IsOwnWin NOTIFY Changed)
    Q_PROPERTY(QList<QObject*> ranking READ Ranking NOTIFY Changed)

public:
    enum class Screen { None, Win, Loss };
    Q_ENUM(Screen)

    static constexpr Seconds RowPopDuration = 0.5s;
    static constexpr Seconds RowPopInterval = 0.1s;
    static constexpr Seconds GuestLeaveWait = 0.25s;

    /// The win, ranked by total equity. `ownName` tells which row is this device's player.
    void ShowWin(const QString& winnerName, std::vector<RankingEntry> players, const QString& ownName);
    void ShowLoss(const QString& message);
    Q_INVOKABLE void Hide();

    /// Leaves the game for the main menu: alone at once, as the host by ending the session, as a guest after telling
    /// the host. The end screens' buttons call it.
    Q_INVOKABLE void GoToMainMenu();

    Screen CurrentScreen() const { return _screen; }
    /// "You've won!" for this device's own win, the winner's name otherwise, "You've lost this time" for a loss.
    QString Title() const;
    QString WinnerName() const { return _winnerName; }
    QString Message() const { return _message; }
    bool IsOwnWin() const { return _isOwnWin; }
    QList<QObject*> Ranking() const;

signals:
    void Changed();
    /// A guest about to leave: its player sends the disconnect request in this signal.
    void LeavingAsGuest();

protected:
    void OnCreate() override;

private:
    static void StopTheMusic();
    Routine LeaveAsGuest();
    void ClearRanking();

    Screen _screen = Screen::None;
    QString _winnerName;
    QString _message;
    bool _isOwnWin = false;
    std::vector<QPointer<RankingRow>> _rows;
    bool _isLeaving = false;
};

} // namespace brimlet
