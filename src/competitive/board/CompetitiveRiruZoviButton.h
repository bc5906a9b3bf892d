// One button of the quiz's answer grid: an account group with a sign. It sits on a button of the scene, tells the grid
// of its clicks, and takes the picked colour while it is part of the answer.

#pragma once

#include "foundation/config/Enumerations.h"
#include "platform/engine/Component.h"

#include <QColor>
#include <QQuickItem>

namespace brimlet {

class CompetitiveRiruZoviButton : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    /// The group by its name, as content writes enumerations.
    Q_PROPERTY(QString group READ GroupName WRITE SetGroupName)
    Q_PROPERTY(bool isPositive MEMBER _isPositive)
    Q_PROPERTY(QColor selectedColorToken MEMBER selectedColorToken)
    Q_PROPERTY(QColor normalColorToken MEMBER normalColorToken)
    Q_PROPERTY(bool isSelected READ IsSelected NOTIFY SelectedChanged)

public:
    AccountGroup Group() const { return _group; }
    bool IsPositive() const { return _isPositive; }
    bool IsSelected() const { return _isSelected; }

    void SetInteractable(bool value);
    void SetSelected(bool selected);

    QColor selectedColorToken;
    QColor normalColorToken;

signals:
    void SelectedChanged();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    QString GroupName() const { return NameOf(_group); }
    void SetGroupName(const QString& name);
    Q_SLOT void OnClicked();

    AccountGroup _group = AccountGroup::Revenue;
    bool _isPositive = false;
    QPointer<QQuickItem> _button;
    bool _isSelected = false;
};

} // namespace brimlet
