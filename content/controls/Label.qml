import QtQuick
import Brimlet.Foundation

// The one text control. It is plain text, and with a textKey it follows the language.
Text {
    enum Size { Caption, Body, Control, Heading, Title }

    property string textKey
    property int size: Label.Body

    text: textKey ? Localization.ui.Get(textKey) : ""
    textFormat: Text.PlainText
    color: Theme.ink
    wrapMode: Text.Wrap
    font.family: size >= Label.Heading ? Theme.serif : Theme.sans
    font.pixelSize: [14, 18, 19, 24, 34][size]
    font.bold: size >= Label.Control
}
