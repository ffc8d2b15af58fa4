// datedriver: an interactive console program that exercises DateType through
// a menu of lettered tests.
#include "Console.h"
#include "driver/MenuLoop.h"

int main() {
  datedriver::console::UseTerminal();
  return datedriver::driver::RunMenuLoop();
}
