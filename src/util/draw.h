#ifndef PELWICK_DRAW_H
#define PELWICK_DRAW_H

#include <windows.h>

#include "text.h"

// Fills the rectangle with a solid colour through a brush made for it.
void fill_solid(HDC dc, const RECT &rect, COLORREF color);

// A one-pixel outline along the rectangle's edges, nothing filled.
void draw_outline(HDC dc, const RECT &rect, COLORREF color);

// The header of 32-bit pixels, blue, green, red and a fourth byte, top row
// first.
void describe_pixels(BITMAPINFO *info, UINT width, UINT height);
// A section of such pixels, 0 when it cannot be made.
HBITMAP make_section(UINT width, UINT height, BYTE **pixels);

// DrawText of the field's text.
int draw_field_text(HDC dc, const StringField *field, RECT *rect, UINT format);

#endif
