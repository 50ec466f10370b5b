-- Where the game server listens.
-- TODO: take it from the client's "gameServer" setting ("host:port") once the scripts can read it; until then the
-- sample's own address stands, and ./run starts the stand-in server there.
return {host = "127.0.0.1", port = 8000}
