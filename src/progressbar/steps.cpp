#include "progressbar.h"

// A count of 0 divides as 1, and -2147483648 / -1 wraps to -2147483648.
int step_size(int rangeMin, int rangeMax, int steps)
{
    int span = (int)((unsigned)rangeMax - (unsigned)rangeMin);
    if (steps == 0)
        steps = 1;
    if (steps == -1)
        return (int)(0u - (unsigned)span);
    return span / steps;
}

// stepSize * step, but the last announced step, and every one past it,
// shows rangeMax - 1, as does a step whose product reaches rangeMax.
int step_position(const ProgressBarState &bar, int step)
{
    int position = bar.stepSize * step;
    bool last = step == bar.numOfSteps || (bar.numOfSteps > 0 && step > bar.numOfSteps);
    return position >= bar.rangeMax || last ? bar.rangeMax - 1 : position;
}

int creep_limit(const ProgressBarState &bar)
{
    int nextStep = (bar.curStep + 1) * bar.stepSize - 1;
    return nextStep < bar.rangeMax - 1 ? nextStep : bar.rangeMax - 1;
}
