/* A program that never ends by itself, for the test of the wrapper; with
 * HANG_UNTIL naming a Unix file, it ends once that file is there. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>

int main(void)
{
    const char *until = getenv("HANG_UNTIL");
    char path[MAX_PATH];

    if (!until || snprintf(path, sizeof path, "Z:%s", until) >= (int)sizeof path)
        Sleep(INFINITE);
    while (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES)
        Sleep(100);
    return 0;
}
