pragma Singleton
import QtQuick

// The colours of the five account groups, as the palette asset gives them.
QtObject {
    readonly property var fill: ({ revenue: "#cbe9dc", assets: "#cfe5f5", expenses: "#f8d2c4",
                                   liabilities: "#fbe3b0", equity: "#e3d7f2" })
    readonly property var ink: ({ revenue: "#14573f", assets: "#17496e", expenses: "#86290f",
                                  liabilities: "#6e4700", equity: "#4b2f78" })
}
