// A host of nothing: both driver tables are the null driver's. The start of a new driver.
#include "platform/driver/null_driver.h"

namespace {

platform::NullWindowDriver windows;
platform::NullGlDriver gl;

}  // namespace

platform::WindowDriver& platform::windowDriver()
{
    return windows;
}

platform::GlDriver& platform::glDriver()
{
    return gl;
}
