#include "counting.h"
#include <benchmark/benchmark.h>
