// The vornhollow executable: the game's entry point and its command-line tools.
#include "app/commands.h"

int main(int argc, char** argv) {
    return vornhollow::app::run(argc, argv);
}
