-- How many returned loans were borrowed before a day.
select count(*) from History where Borrowed < ?
