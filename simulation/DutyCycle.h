#pragma once

// The relative-time cycle and how much of it the end tower moves at a given percent timer,
// read from the model's own arithmetic.
struct DutyCycle {
    int length = 0;  // ticks from one reset tick to the next
    int moving = 0;  // ticks of the cycle whose relative time does not exceed the percent
};
DutyCycle DutyCycleAt(double percent);
