pragma Singleton
import QtQuick

// The named colours and typefaces of every view.
QtObject {
    readonly property color table: "#efe2cc"
    readonly property color paper: "#fffaf0"
    readonly property color ink: "#33211a"
    readonly property color softInk: "#6b5444"
    readonly property color line: "#d9c5a5"
    readonly property color action: "#b4461e"
    readonly property color crema: "#f2c879"
    readonly property color shade: "#a633211a"
    readonly property color info: "#17496e"
    readonly property color success: "#14573f"
    readonly property color error: "#86290f"
    readonly property color warning: "#6e4700"

    readonly property string serif: "Vollkorn"
    readonly property string sans: "Lato"
    readonly property int touchTarget: 44
}
