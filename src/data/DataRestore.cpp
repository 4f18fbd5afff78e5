/*
 * Creates the restore signal on first use; all callers share it.
 */
#include "data/DataRestore.h"

vd::Signal<>& DataRestore::Restored() {
    static vd::Signal<> signal;
    return signal;
}
