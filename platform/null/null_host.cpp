// A host of nothing: both driver tables are the null driver's. The start of a new driver.
#include "platform/driver/null_driver.h"

namespace {

platform::NullWindowDriver windowDriver;
platform::NullGlDriver glDriver;

}  // namespace

platform::WindowDriver& platform::hostDriver()
{
    return windowDriver;
}

platform::GlDriver& platform::glDriver()
{
    return ::glDriver;
}
