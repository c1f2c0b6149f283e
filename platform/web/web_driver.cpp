// The web driver: its window table and its GL table, the only driver of a program built for
// the browser.
#include "web_windows.h"
#include "webgl_driver.h"

namespace platform::web {
namespace {

struct Driver {
    WebWindows windows{gl};
    WebGlDriver gl{windows};
};

Driver& theDriver()
{
    static Driver driver;
    return driver;
}

}  // namespace
}  // namespace platform::web

platform::WindowDriver& platform::windowDriver()
{
    return web::theDriver().windows;
}

platform::GlDriver& platform::glDriver()
{
    return web::theDriver().gl;
}
