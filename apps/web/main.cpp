// melodex for the browser: the whole game on a canvas (see WebGame.h); the page (shell/) loads it.
#include "WebGame.h"

int main() {
    auto game = std::make_unique<WebGame>();
    if (!game->Open())
        return 1;
    WebGame::RunForever(std::move(game));
    return 0;
}
