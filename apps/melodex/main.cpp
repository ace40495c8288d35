#include <cstdio>
int main() { std::puts("melodex: headless runner"); return 0; }
