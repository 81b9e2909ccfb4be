#include "text.h"

const char empty_string[] = "";

bool copy_bounded(char *field, int size, const char *source)
{
    if (!source)
        return false;
    int length = 0;
    while (source[length] && length < size - 1) {
        int characterBytes = IsDBCSLeadByte((BYTE)source[length]) && source[length + 1] ? 2 : 1;
        if (length + characterBytes > size - 1)
            break;
        length += characterBytes;
    }
    for (int i = 0; i < length; i++)
        field[i] = source[i];
    field[length] = 0;
    return true;
}
