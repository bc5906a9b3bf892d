// A fixture for trying pieces of the game's scenes inside the running game: each piece is made from its file above
// the whole scene, at a given width, and goes again with the test. Clicks are real pointer events.

#pragma once

#include "app/Game.h"
#include "foundation/config/SceneNames.h"
#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameWindow.h"
#include "platform/engine/ResourceFolder.h"
#include "platform/engine/SceneManager.h"
#include "support/ComplaintsFail.h"

#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace brimlet {

class ScenePieces : public testing::Test {
protected:
    /// `folder` is below content/scenes, such as "menu".
    explicit ScenePieces(QString folder) : _folder(std::move(folder)) {}

    void SetUp() override
    {
        Clock::Instance().Advance(2s);
        ASSERT_EQ(SceneManager::Instance().ActiveScene(), SceneNames::MainMenu);
        LocalizationManager::SetLocale("en");
    }

    void TearDown() override
    {
        Clock::Instance().SetTimeScale(1);
        for (const QPointer<QQuickItem>& piece : _pieces)
            delete piece;
    }

    /// The piece of that name in the folder.
    QQuickItem* Show(const QString& piece, qreal width)
    {
        QQmlComponent file(&Engine::Instance().Qml(), Folder().UrlOf(piece + ".qml"));
        return Place(file, width);
    }

    /// A piece written in the test, as if it stood in the folder.
    QQuickItem* ShowQml(const QByteArray& qml, qreal width = 100)
    {
        QQmlComponent file(&Engine::Instance().Qml());
        file.setData(qml, Folder().UrlOf("Test.qml"));
        return Place(file, width);
    }

    static void Click(const QQuickItem* button)
    {
        // The next picture, which columns and layouts wait for, may come between the pointer's move and its click.
        GameWindow::Instance().PlaceAll();
        const QPoint centre = button->mapToScene({button->width() / 2, button->height() / 2}).toPoint();
        QTest::mouseMove(&GameWindow::Instance(), centre);
        QTest::mouseClick(&GameWindow::Instance(), Qt::LeftButton, {}, centre);
    }

    static QQuickItem* Named(const QQuickItem* piece, const QString& name)
    {
        auto* item = piece->findChild<QQuickItem*>(name);
        EXPECT_TRUE(item) << name.toStdString();
        return item;
    }

private:
    ResourceFolder Folder() const { return ResourceFolder::Content() / ("scenes/" + _folder); }

    QQuickItem* Place(QQmlComponent& file, qreal width)
    {
        EXPECT_TRUE(file.isReady()) << file.errorString().toStdString();
        if (!file.isReady())
            return nullptr;
        auto* item = qobject_cast<QQuickItem*>(file.createWithInitialProperties(
            {{"parent", QVariant::fromValue(GameWindow::Instance().Stage())}, {"width", width}, {"z", 100}}));
        EXPECT_TRUE(item) << file.errorString().toStdString();
        if (item)
            item->setWidth(width); // over a binding to its parent's width
        _pieces.emplace_back(item);
        Clock::Instance().Advance(Clock::kFrame);
        return item;
    }

    QString _folder;
    Game _game;
    ComplaintsFail _complaints;
    std::vector<QPointer<QQuickItem>> _pieces;
};

} // namespace brimlet
