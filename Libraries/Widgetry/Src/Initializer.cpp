#include "Widgetry/Initializer.h"

#include "Widgetry/ShortcutManagerImpl.h"

namespace Widgetry {

// A throwing manager leaves nothing built: the base initializer is undone by
// the language when this constructor's body throws.
Initializer::Initializer() { Tuvex::ShortcutManagerImpl::GetOrCreate(); }

Initializer::~Initializer() { Tuvex::ShortcutManagerImpl::GetOrCreate().Destroy(); }

}  // namespace Widgetry
