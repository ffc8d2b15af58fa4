#include "datedriver/BusinessDays.h"
#include <gtest/gtest.h>
TEST(BusinessCalendar, Placeholder) {}
