import QtQuick
import QtQuick.Templates as T
import Brimlet.Foundation

// The base of every button: its graphics bind to `tint`, which follows its state.
T.AbstractButton {
    id: button

    property string textKey
    property color normalColor: Theme.action
    property color disabledColor: Theme.line
    property alias allowDoubleClick: feedback.allowDoubleClick
    property alias hoverScale: feedback.hoverScale
    property bool interactable: true
    readonly property color tint: !enabled ? disabledColor
                                : down ? Qt.darker(normalColor, 1.15)
                                : hovered ? Qt.lighter(normalColor, 1.06) : normalColor

    text: textKey ? Localization.ui.Get(textKey) : ""
    enabled: interactable && !feedback.blocked
    hoverEnabled: true
    focusPolicy: Qt.TabFocus
    onClicked: feedback.OnClick()
    onHoveredChanged: feedback.OnHover(hovered)

    PlaySoundOnClickButton { id: feedback }
}
