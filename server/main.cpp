// lumaro-server: the game's back end as a stand-alone program (see --help).
#include "engine/backend/ServerCommandLine.h"

int main(int argc, char** argv) { return engine::backend::RunServer(argc, argv); }
