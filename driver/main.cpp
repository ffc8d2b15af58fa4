// datedriver: an interactive console program that exercises DateType through
// a menu of lettered tests.
#include "driver/MenuLoop.h"

int main() {
  return datedriver::driver::RunMenuLoop();
}
