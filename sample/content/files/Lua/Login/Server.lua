-- Where the game server listens: the sample's own address, at which ./run starts the stand-in server.
return {host = "127.0.0.1", port = 8000}
