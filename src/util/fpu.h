#ifndef PELWICK_FPU_H
#define PELWICK_FPU_H

// The x87 unit's precision control, bits 8 and 9 of its control word.  A
// 32-bit caller may run the unit at 64-bit precision, under which a double
// computation rounds otherwise than it does at 53.  The 64-bit build does
// its doubles in SSE registers, always at 53 bits, and leaves the unit
// alone.

// Puts the calling thread's x87 unit to 53-bit (double) precision and
// returns the control word it had.
inline unsigned short fpu_double_precision()
{
#ifdef _WIN64
    return 0;
#else
    unsigned short previous, control;
    __asm__ __volatile__("fnstcw %0" : "=m"(previous));
    control = (unsigned short)((previous & ~0x0300) | 0x0200);
    __asm__ __volatile__("fldcw %0" : : "m"(control));
    return previous;
#endif
}

inline void fpu_restore(unsigned short control)
{
#ifdef _WIN64
    (void)control;
#else
    __asm__ __volatile__("fldcw %0" : : "m"(control));
#endif
}

#endif
