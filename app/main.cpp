#include <cstdio>

int main() {
    std::puts("Fendra: the game is being assembled.");
    return 0;
}
