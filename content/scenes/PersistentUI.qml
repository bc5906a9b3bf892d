import QtQuick
import Brimlet.Engine
import Brimlet.Foundation
import "../controls"

// What stays above every scene for the whole run.
Item {
    z: 30000

    DontDestroy {}
    AppInitializer {}
    NetworkManagerSingleton {}
    AudioManager {
        buttonClickClip: "ButtonClick"
        positiveClips: ["CardPositive1", "CardPositive2", "CardPositive3"]
        negativeClips: ["CardNegative1", "CardNegative2", "CardNegative3"]
        neutralClips: ["CardNeutral1", "CardNeutral2"]
    }
    CoffeeBeanTransition { coffeeBeanImage: bean; growSound: "BeanGrow"; shrinkSound: "BeanShrink" }
    CustomCursor {
        cursorImage: cursor
        defaultState: "ui/CursorDefault"
        leftClickHeld: "ui/CursorPoint"
        rightClickHeld: "ui/CursorRight"
        scrollButtonHeld: "ui/CursorMiddle"
        scrolling: "ui/CursorScroll"
        textFieldCursor: "ui/CursorText"
    }

    UserReporting {}
    CoffeeBeanImage {
        id: bean
        objectName: "coffeeBeanImage"
        width: parent.width / scale
        height: parent.height / scale
        scale: 1 / GameWindow.stageScale
        transformOrigin: Item.TopLeft

        InputBlocker {}
    }
    Toast {}
    Box {
        width: 324
        height: tooltipText.height + 24
        color: Theme.ink

        Tooltip { tooltipText: tooltipText }
        Label { id: tooltipText; objectName: "tooltipText"; x: 12; y: 12; width: 300; color: Theme.paper }
    }
    Picture { id: cursor; parent: GameWindow.stage; z: 40000; width: 64; height: 64 }
}
