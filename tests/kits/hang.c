/* A program that never ends by itself, for the test of the wrapper. */
#include <windows.h>

int main(void)
{
    Sleep(INFINITE);
    return 0;
}
