-- Removes the returned loans borrowed before a day.
delete from History where Borrowed < ?
