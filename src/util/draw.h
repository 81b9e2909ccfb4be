#ifndef PELWICK_DRAW_H
#define PELWICK_DRAW_H

#include <windows.h>

#include "text.h"

// Fills the rectangle with a solid colour through a brush made for it.
void fill_solid(HDC dc, const RECT &rect, COLORREF color);

// A one-pixel outline along the rectangle's edges, nothing filled.
void draw_outline(HDC dc, const RECT &rect, COLORREF color);

// DrawText of the field's text.
int draw_field_text(HDC dc, const StringField *field, RECT *rect, UINT format);

#endif
