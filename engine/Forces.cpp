/*
 * Registers Forces as a Qt meta-type during static initialisation, before any use.
 */
#include "Forces.h"

namespace {

const bool metaTypeRegistered = [] {
    qRegisterMetaType<Forces>("Forces");
    return true;
}();

} // namespace
