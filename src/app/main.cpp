/*
 * Starts Qt first, because the primary screen that sizes the game's window needs it.
 */
#include "app/Game.h"

#include <QGuiApplication>
#include <QScreen>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const brimlet::Game game(brimlet::GameWindow::OpeningSize(QGuiApplication::primaryScreen()->availableSize()));
    return QGuiApplication::exec();
}
