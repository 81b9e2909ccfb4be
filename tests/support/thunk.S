# DWORD call_with_args(FARPROC function, const DWORD *args, int count, int *stackError)
#
# Pushes exactly count argument slots, calls the function and stores in
# *stackError how far the stack pointer then stands from where it stood
# before the pushes: 0 when the function removed exactly its arguments.
    .text
    .globl _call_with_args
_call_with_args:
    push %ebp
    mov %esp, %ebp
    push %ebx
    push %esi
    push %edi
    mov 8(%ebp), %eax
    mov 12(%ebp), %esi
    mov 16(%ebp), %ecx
    mov %esp, %edi
1:  test %ecx, %ecx
    jz 2f
    dec %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *%eax
    mov %esp, %ecx
    sub %edi, %ecx
    mov %edi, %esp
    mov 20(%ebp), %edx
    mov %ecx, (%edx)
    pop %edi
    pop %esi
    pop %ebx
    pop %ebp
    ret
