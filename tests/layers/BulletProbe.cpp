// Compiled by the layer tests, never linked: with the include path of game code it must not find
// Bullet (the library is private to the engine); with the engine's own it must.
#include <btBulletDynamicsCommon.h>
