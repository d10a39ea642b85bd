#pragma once

namespace eng {
class ComponentRegistry;
}

// Registers the template factories of the game's own components: "DebugConsole" and
// "ConvertParticlesForUi" (neither has properties). Call at start-up beside the engine's
// registrations, before any template that names them is instantiated.
void RegisterCoreComponents(eng::ComponentRegistry& registry);
