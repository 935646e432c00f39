#include <cstdio>

int main(int argc, char** argv) {
    std::puts("kestrel");
    return 0;
}
