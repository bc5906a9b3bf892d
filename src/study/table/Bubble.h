// The speech bubble of the Study table: it pops up and types a short hint, letter by letter.

#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "study/player/BubbleMessageKey.h"

#include <QQuickItem>
#include <QVariantList>

namespace brimlet {

class Bubble : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* textField MEMBER _textField)
    Q_PROPERTY(double letterDelay READ LetterDelay WRITE SetLetterDelay)

public:
    /// The text of each kind in the "UI" table. Throws for a kind that does not exist.
    static QString KeyOf(BubbleMessageKey key);

    /// The opening hint follows the player's setting; the others always show.
    void Show(BubbleMessageKey key, const QVariantList& args);
    Q_INVOKABLE void ShowText(const QString& message);
    Q_INVOKABLE void Hide();

    double LetterDelay() const { return _letterDelay.count(); }
    void SetLetterDelay(double seconds) { _letterDelay = Seconds(seconds); }

private:
    QPointer<QQuickItem> _textField;
    Seconds _letterDelay = 0.03s;
    RoutineHandle _typing;
};

} // namespace brimlet
