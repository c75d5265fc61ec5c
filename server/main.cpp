// lumaro-server: the game's back end as a stand-alone program (see --help).
#include "server/ServerCommandLine.h"

int main(int argc, char** argv) { return server::RunServer(argc, argv); }
