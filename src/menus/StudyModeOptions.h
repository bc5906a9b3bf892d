// The options of a Study game alone, set in the menu before it starts. The panel shows what is stored, checks each
// number when its editing ends, keeps a game of distinct cards within the deck, and stores only when the game starts.

#pragma once

#include "platform/engine/Component.h"

#include <QQuickItem>

namespace brimlet {

class StudyModeOptions : public brimlet::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* customCardsInput MEMBER _customCardsInput)
    Q_PROPERTY(QQuickItem* customRoundsInput MEMBER _customRoundsInput)
    Q_PROPERTY(QQuickItem* showInitialBubblesToggle MEMBER _showInitialBubblesToggle)
    Q_PROPERTY(QQuickItem* enableStoryCardsToggle MEMBER _enableStoryCardsToggle)
    Q_PROPERTY(QQuickItem* uniqueCardsToggle MEMBER _uniqueCardsToggle)

public:
    static constexpr int kDefaultCardsPerYear = 15;
    static constexpr int kDefaultYears = 3;
    static constexpr int kFewestCardsPerYear = 5;

    /// Checks what is still being edited, then stores every option whose field holds a number.
    Q_INVOKABLE virtual void SaveSettings();
    Q_INVOKABLE virtual void CloseSettings();

    // Bound to the end of editing of the fields and to the unique-cards toggle. They act while the panel is shown.
    Q_INVOKABLE void OnCardsEndEdit(const QString& text);
    Q_INVOKABLE void OnRoundsEndEdit(const QString& text);
    Q_INVOKABLE void OnUniqueCardsToggled(bool isOn);

protected:
    /// Where the options are kept: a game alone and an online one keep them apart.
    struct Keys {
        const char* cardsPerYear;
        const char* years;
        const char* showBubbles;
        const char* storyCards;
        const char* uniqueCards;
    };
    virtual Keys OptionKeys() const;

    void OnEnable() override;

    QPointer<QQuickItem> _customCardsInput;
    QPointer<QQuickItem> _customRoundsInput;
    QPointer<QQuickItem> _showInitialBubblesToggle;
    QPointer<QQuickItem> _enableStoryCardsToggle;
    QPointer<QQuickItem> _uniqueCardsToggle;

private:
    void ValidateUniqueCardsLimit();
};

} // namespace brimlet
