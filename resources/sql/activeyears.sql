-- The years in which a loan went out, a toy was bought or a member joined or left; each once,
-- ascending. Zero dates (no date) are left out.
select substr(Borrowed, 1, 4) as Year from History where Borrowed >= '1900-01-01'
union select substr(DateAcquired, 1, 4) from Toys where DateAcquired >= '1900-01-01'
union select substr(Joined, 1, 4) from Members where Joined >= '1900-01-01'
union select substr(DateLeft, 1, 4) from Members where DateLeft >= '1900-01-01'
order by 1
