// The whole game: it starts the engine, the objects that come before any scene, and the first scene.

#pragma once

#include "platform/engine/Engine.h"

namespace brimlet {

class Game {
public:
    explicit Game(QSize windowSize = GameWindow::kDesignSize);

private:
    Engine _engine;
};

} // namespace brimlet
