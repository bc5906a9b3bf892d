import QtQuick
import Brimlet.Foundation

Item {
    Bootstrap {}
}
