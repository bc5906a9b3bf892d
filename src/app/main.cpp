#include "app/Game.h"

#include <QGuiApplication>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    const brimlet::Game game;
    return QGuiApplication::exec();
}
