#pragma once
// Registers the window classes of the host's own windows (the custom controls, the command panel),
// as the host does when it starts; the app's start and the tests call it, and a second call does
// nothing.
void RegisterHostWindowClasses();
