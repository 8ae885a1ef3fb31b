#include "StoredState.h"

#include "Framework.h"

#include <exception>

void StoredState::Load(const std::function<void()>& load)
{
    try {
        load();
    } catch (CException* e) {
        e->Delete();
    } catch (const std::exception&) {
        // The part loaded so far stays.
    }
}
