#include "engine/core/log.h"

int main() {
    engine::Log::Info("dressup starting");
    return 0;
}
