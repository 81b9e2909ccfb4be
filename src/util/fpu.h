#ifndef PELWICK_FPU_H
#define PELWICK_FPU_H

// The x87 unit's precision control, bits 8 and 9 of its control word.

// Puts the calling thread's x87 unit to 53-bit (double) precision and
// returns the control word it had.
inline unsigned short fpu_double_precision()
{
    unsigned short previous, control;
    __asm__ __volatile__("fnstcw %0" : "=m"(previous));
    control = (unsigned short)((previous & ~0x0300) | 0x0200);
    __asm__ __volatile__("fldcw %0" : : "m"(control));
    return previous;
}

inline void fpu_restore(unsigned short control)
{
    __asm__ __volatile__("fldcw %0" : : "m"(control));
}

#endif
