// The grid in which the player picks an avatar: one button for each, in catalogue order. The selected one cannot be
// pressed, and a click keeps the choice at once.

#pragma once

#include "menus/PickerUI.h"

namespace brimlet {

class AvatarPickerUI : public brimlet::PickerUI {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* previewImage MEMBER _previewImage)

public:
    AvatarPickerUI() : PickerUI(true) {}

    /// Shows the avatar as chosen, without keeping it.
    void SelectSilently(int index);

protected:
    void OnCreate() override;
    void OnButtonClicked(int index) override;

private:
    QPointer<QQuickItem> _previewImage;
};

} // namespace brimlet
