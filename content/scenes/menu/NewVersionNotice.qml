import QtQuick
import Brimlet.Foundation
import Brimlet.Menus
import "../../controls"

// A card in a corner of the menu that says a newer version of the game is out. It stays hidden unless the server says so.
Item {
    width: 380
    height: card.height

    UITransitionAnimator { id: animator }
    NewVersionPanel { panelImage: card; versionText: message; closeButton: close; uiAnimator: animator }

    Panel {
        id: card
        objectName: "newVersionPanel"
        width: parent.width
        spacing: 14
        transformOrigin: Item.TopLeft

        Box { width: card.innerWidth; height: 6; radius: 3; color: Theme.crema }
        Label {
            id: message
            objectName: "newVersionText"
            width: card.innerWidth
            size: Label.Control
            lineHeight: 1.15
        }
        ActionButton {
            id: close
            objectName: "Hide"
            anchors.right: parent.right
            primary: false
            textKey: "CloseLabel"
        }
    }
}
