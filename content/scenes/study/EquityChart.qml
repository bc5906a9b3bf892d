import QtQuick
import QtQuick.Shapes
import Brimlet.Study
import "../../controls"

// The player's total equity after each card, as a smooth line over the cards' numbers.
Item {
    id: chart

    required property EquityLineChart model
    readonly property real axisWidth: 96

    implicitHeight: 200

    Label {
        id: title
        objectName: "equityChartTitle"
        width: parent.width
        size: Label.Control
        text: chart.model.title
    }

    Item {
        id: plot
        objectName: "equityChart"
        anchors { left: parent.left; leftMargin: chart.axisWidth; right: parent.right; rightMargin: 14 }
        anchors { top: title.bottom; topMargin: 14; bottom: parent.bottom; bottomMargin: 26 }

        Repeater {
            model: chart.model.gridLines

            Item {
                id: gridLine
                required property int modelData
                y: chart.model.count >= 0 ? chart.model.YOf(modelData, plot.height) : 0
                width: plot.width

                Rectangle {
                    width: parent.width
                    height: 1
                    color: gridLine.modelData === 0 ? Theme.softInk : Theme.line
                }
                Label {
                    anchors { right: parent.left; rightMargin: 10; verticalCenter: parent.top }
                    size: Label.Caption
                    color: Theme.softInk
                    text: chart.model.FormatAxis(gridLine.modelData)
                }
            }
        }

        Shape {
            anchors.fill: parent
            visible: chart.model.count > 0

            ShapePath {
                strokeColor: "transparent"
                fillColor: "#40f2c879"
                PathSvg { path: chart.model.count >= 0 ? chart.model.AreaPath(plot.width, plot.height) : "" }
            }
            ShapePath {
                strokeColor: Theme.action
                strokeWidth: 3
                fillColor: "transparent"
                joinStyle: ShapePath.RoundJoin
                capStyle: ShapePath.RoundCap
                PathSvg { path: chart.model.count >= 0 ? chart.model.LinePath(plot.width, plot.height) : "" }
            }
        }

        Repeater {
            model: chart.model.values

            Item {
                required property int modelData
                required property int index

                x: chart.model.XOf(index, plot.width)
                y: chart.model.YOf(modelData, plot.height)

                Box {
                    x: -6; y: -6; width: 12; height: 12; radius: 6
                    color: Theme.paper
                    borderColor: Theme.action
                    borderWidth: 3
                }
                Label {
                    anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: plot.height - parent.y + 6 }
                    visible: chart.model.ShowsLabel(index, plot.width, 44)
                    size: Label.Caption
                    color: Theme.softInk
                    text: chart.model.labels[index]
                }
            }
        }
        // The x axis counts the cards as the journal's first column does, and says so in the axis column.
        Label {
            objectName: "equityChartAxisTitle"
            anchors { right: parent.left; rightMargin: 14; top: parent.bottom; topMargin: 6 }
            size: Label.Caption
            font.bold: true
            font.capitalization: Font.AllUppercase
            font.letterSpacing: 0.6
            color: Theme.softInk
            wrapMode: Text.NoWrap
            textKey: "RoundColumnLabel"
        }
    }
}
